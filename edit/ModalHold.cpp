#include "ModalHold.h"

#include <QApplication>

namespace {

// No signal tells of the last modal dialog closing; a look this often is not felt.
constexpr int kPollMs = 20;

bool ModalRunning()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

CModalHold::CModalHold(QObject* parent)
    : QObject(parent)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &CModalHold::Release);
}

bool CModalHold::Run(std::function<void()> input)
{
    if (m_held.empty() && !ModalRunning()) {
        input();
        return true;
    }
    if (int(m_held.size()) >= kMaxHeld)
        return false;
    m_held.push_back(std::move(input));
    if (!m_poll.isActive())
        m_poll.start();
    return true;
}

void CModalHold::Release()
{
    // An input that opens a dialog of its own (a message) holds the rest again.
    while (!m_held.empty() && !ModalRunning()) {
        const std::function<void()> input = std::move(m_held.front());
        m_held.pop_front();
        input();
    }
    if (m_held.empty())
        m_poll.stop();
}

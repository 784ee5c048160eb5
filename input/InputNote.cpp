#include "InputNote.h"

#include "BtnWnd.h"
#include "PreviewStaff.h"

#include <QCoreApplication>
#include <QMainWindow>

CInputNote::CInputNote(QWidget* parent)
    : QDockWidget(parent)
{
}

CInputNote::~CInputNote()
{
    // An answer still on its way would name this bar after it is gone.
    if (m_wndPreview && m_wndPreview->View())
        QCoreApplication::removePostedEvents(m_wndPreview->View(), CInputBarNoteEvent::EventType());
}

int CInputNote::CreateBar(QMainWindow* frame, const QString& title)
{
    if (m_wndButtons)
        return -1;
    if (frame && parent() != frame)
        setParent(frame);
    auto* body = new QWidget(this);
    body->setFixedSize(CPreviewStaff::kPreview.width() + CBtnWnd::kPlace.width(), CPreviewStaff::kPreview.height());
    m_wndButtons = new CBtnWnd;
    m_wndPreview = new CPreviewStaff(m_wndButtons, this, body);
    if (!m_wndButtons->Create(this, body))
        return -1;
    setWidget(body);
    setWindowTitle(title);
    setObjectName(QStringLiteral("InputBar"));
    setAllowedAreas(Qt::NoDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    // A double-click on the title or a stored layout would dock it: it goes back to floating.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            return;
        setFloating(true);
        // Floating again, the window has Qt's flags anew: the palette goes on taking no keys.
        if (testAttribute(Qt::WA_ShowWithoutActivating)) {
            setWindowFlag(Qt::WindowDoesNotAcceptFocus);
            show();
        }
    });
    return 0;
}

int CInputNote::CurrentGlyph() const
{
    return m_wndButtons ? m_wndButtons->m_nGlyph : 0;
}

int CInputNote::NoteGlyph() const
{
    return m_wndButtons ? m_wndButtons->m_nNoteGlyph : 0;
}

uint32_t CInputNote::GetActiveModifiers() const
{
    return m_wndButtons ? m_wndButtons->GetActiveModifiers() : 0;
}

void CInputNote::AnnounceClef(QObject* view, const tagInputDef& clef)
{
    if (!m_wndPreview || !view)
        return;
    m_wndPreview->OnInputBarClef(view, clef);
    // Posted: the view learns the bar after its activation has finished.
    QCoreApplication::postEvent(view, new CInputBarNoteEvent(this, std::nullopt));
}

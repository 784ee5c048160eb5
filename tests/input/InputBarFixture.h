// An input bar on its own, with a receiver standing in for a chant view: it records what the
// bar sends and answers nothing.
#pragma once

#include "BtnWnd.h"
#include "InputNote.h"
#include "PaletteBar.h"
#include "PreviewStaff.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace neumora::test {

class CRecordingView : public QObject {
public:
    struct Received {
        CInputBarLink* bar;
        std::optional<tagInputDef> def;
    };
    std::vector<Received> received;

    bool event(QEvent* e) override
    {
        if (e->type() == CInputBarNoteEvent::EventType()) {
            auto* note = static_cast<CInputBarNoteEvent*>(e);
            received.push_back({note->m_pBar, note->m_def});
            return true;
        }
        return QObject::event(e);
    }
    // The records of the clicks, without the answers to announcements.
    std::vector<tagInputDef> Notes() const
    {
        std::vector<tagInputDef> notes;
        for (const Received& r : received)
            if (r.def)
                notes.push_back(*r.def);
        return notes;
    }
};

} // namespace neumora::test

class InputBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<QMainWindow>();
        bar = new CInputNote;
        ASSERT_EQ(bar->CreateBar(frame.get(), QStringLiteral("Input Bar")), 0);
        frame->addDockWidget(Qt::TopDockWidgetArea, bar);
        bar->setFloating(true);
        frame->show();
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
        buttons = bar->m_wndButtons;
        preview = bar->m_wndPreview;
    }

    // Announces the view with a clef, as a view does when it becomes active.
    void Announce(QObject* v, char clef, int line)
    {
        tagInputDef def;
        def.nMode = 1;
        def.nGlyph = clef;
        def.nPosition = line;
        bar->AnnounceClef(v, def);
        QCoreApplication::processEvents();
    }

    // The pointer moves over the preview. (QTest moves the system cursor instead, which reaches
    // whichever window the platform finds there.)
    void MoveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, preview->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
    }
    // The pointer moves to the point of the preview and clicks there.
    void ClickAt(QPoint at)
    {
        MoveTo(at);
        QTest::mouseClick(preview, Qt::LeftButton, {}, at);
    }
    void ClickRow(int row, int x = 75) { ClickAt(QPoint(x, row * 15 + 7)); }

    QToolButton* GlyphButton(int index) const
    {
        return buttons->m_wndGlyphBar->Button(buttons->m_wndGlyphBar->actions().at(index));
    }
    QToolButton* ModifierButton(int index) const
    {
        return buttons->m_wndModifierBar->Button(buttons->m_wndModifierBar->actions().at(index));
    }
    void Press(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<QMainWindow> frame;
    CInputNote* bar = nullptr;
    CBtnWnd* buttons = nullptr;
    CPreviewStaff* preview = nullptr;
    neumora::test::CRecordingView view;
};

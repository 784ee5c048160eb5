#pragma once
// A chant view with its text editors, shown on the offscreen screen, for typing into the texts
// and for checking what the page shows and prints.
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "Printers.h"
#include "TextFields.h"

#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>


class ViewTextTest : public ::testing::Test
{
protected:
    // The view opens the chant as it stands, as after loading it.
    void Open()
    {
        view = std::make_unique<CNMAView>(&doc);
        view->resize(900, 700);
    }
    void Show()
    {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // A screen paint, now.
    void Paint() { view->viewport()->repaint(); }
    // Adds punctums at the end until the strip needs n staff lines, or removes them until it
    // needs no more; then the view follows as after an edit of the notes.
    void GrowTo(int n)
    {
        CNotation& notation = doc.m_notation;
        while (view->Page().LinesNeeded(notation.GetEndX()) < n)
            notation.AddNote(notation.m_nCount, GLYPH_PUNCTUM, 0, (notation.m_nCount * 3) % 7);
        while (notation.m_nCount > 0 && view->Page().LinesNeeded(notation.GetEndX()) > n)
            notation.DeleteNote(notation.m_nCount - 1);
        view->CommitTextFields();
        view->UpdateLineCount();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Chant of n staff lines, opened.
    void OpenWithLines(int n)
    {
        Open();
        GrowTo(n);
        view->RebuildLayout();
        doc.SetModifiedFlag(false);
    }
    void TypeInto(CMetaEdit* pEdit, const QString& keys, bool bReplace = false)
    {
        pEdit->setFocus();
        if (bReplace)
            pEdit->selectAll();
        else
            pEdit->end(false);
        QTest::keyClicks(pEdit, keys);
    }
    // A change of the user's that no commit has taken yet (every keystroke commits at once).
    static void EditUncommitted(CMetaEdit* pEdit, const QString& text)
    {
        const QSignalBlocker quiet(pEdit);
        pEdit->setText(text);
    }
    CMetaEdit* Lyric(int line) const { return view->TextFields().Edit(line, TEXT_LYRIC); }
    CMetaEdit* Text(TextElement element) const { return view->TextFields().Edit(0, element); }
    const tagLineDef& First() const { return view->Page().m_lines[0]; }

    CNMADoc doc;
    std::unique_ptr<CNMAView> view;
};

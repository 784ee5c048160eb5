// Another running copy of the program on the same X display: it starts with a new chant, waits until
// its Paste command is offered (the first copy has put notes on the clipboard), presses Ctrl+V on
// its view and prints the chant's records, one "glyph flags complexPart step" a line. Exit 0 when
// it pasted.
#include "AppTestSupport.h"

#include "CommandIds.h"
#include "Commands.h"
#include "MainFrame.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "RawFontSource.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace neumora;

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication qapp(argc, argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    const auto app = test::StartApp();
    if (!app)
        return 2;
    CNMAView* view = app->MainFrame()->findChildren<CNMAView*>().value(0);
    if (!view)
        return 3;
    view->setFocus();
    const QAction* paste = app->MainFrame()->Commands().Action(ID_EDIT_PASTE);
    QElapsedTimer waited;
    waited.start();
    while (!paste->isEnabled()) {
        if (waited.elapsed() > 20000)
            return 4;
        QTest::qWait(50);
    }
    QTest::keySequence(view, QKeySequence(QStringLiteral("Ctrl+V")));
    test::Settle();
    const CNotation& n = view->GetDocument()->m_notation;
    for (int i = 0; i < n.m_nCount; ++i)
        std::printf("%d %d %d %d\n", int(static_cast<unsigned char>(n.m_notes[i].glyph)), n.m_notes[i].flags,
            n.m_notes[i].complexPart, n.m_notes[i].step);
    return n.m_nCount > 0 ? 0 : 1;
}

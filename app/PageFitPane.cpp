/*
 * Shows text from the active chant view in two status bar labels. Each label's Follow takes the
 * view's present text once, then keeps it current through a signal connection.
 */
#include "PageFitPane.h"

#include "NMAView.h"

#include <QStatusBar>

namespace neumora {

CPageFitPane::CPageFitPane(QStatusBar* bar)
    : QLabel(bar)
{
    setObjectName(QStringLiteral("PageFit"));
    // The colour of the sign on the page, so the two are read together.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0xC8, 0x1E, 0x1E));
    setPalette(colours);
    hide();
}

void CPageFitPane::Follow(CNMAView* view)
{
    // The former view must be let go first, or its signals would still overwrite the text shown
    // for the new one.
    disconnect(m_link);
    Show(view ? view->NotesBeyondPageText() : QString());
    if (view)
        m_link = connect(view, &CNMAView::pageFitChanged, this, &CPageFitPane::Show);
}

void CPageFitPane::Show(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
}

CPagePane::CPagePane(QStatusBar* bar)
    : QLabel(bar)
{
    setObjectName(QStringLiteral("Page"));
}

void CPagePane::Follow(CNMAView* view)
{
    disconnect(m_link);
    setText(view ? view->PageIndicatorText() : QString());
    if (view)
        m_link = connect(view, &CNMAView::pageChanged, this, &QLabel::setText);
}

} // namespace neumora

#pragma once
// The sign, on the screen only, that a chant goes on past its page: a warning-coloured arrow with
// the number of notes that do not fit, in the right margin at the end of the last staff line.
#include <QFont>
#include <QRect>
#include <QString>

class CChantPage;
class CDeviceContext;
class QPainter;

struct tagPageFitMark {
    QRect rect; // device pixels; empty when the page holds the whole chant
    int arrow = 0;
    int gap = 0;
    QFont font;
    QString text;
};

// dc is the view's prepared context (note-font scale applied).
tagPageFitMark PageFitMark(const CChantPage& page, const CDeviceContext& dc);
void DrawPageFitMark(QPainter& painter, const tagPageFitMark& mark);

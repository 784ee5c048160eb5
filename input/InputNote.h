#pragma once
// The floating input bar "Input Bar": the preview staff on the left, the palettes on the right.
// Views announce themselves to it when they become active, and it tells them, by event, what
// a click on the preview enters.
#include "InputBarLink.h"

#include <QDockWidget>

class CBtnWnd;
class CPreviewStaff;
class QMainWindow;

class CInputNote : public QDockWidget, public CInputBarLink {
    Q_OBJECT
public:
    explicit CInputNote(QWidget* parent = nullptr);
    ~CInputNote() override;

    // Makes the bar's contents and titles it; the bar floats only, it never docks. 0, or -1 when
    // the bar could not be made.
    int CreateBar(QMainWindow* frame, const QString& title);

    int CurrentGlyph() const override;
    int NoteGlyph() const override;
    uint32_t GetActiveModifiers() const override;
    void AnnounceClef(QObject* view, const tagInputDef& clef) override;
    QObject* LinkObject() override { return this; }

    CBtnWnd* m_wndButtons = nullptr;
    CPreviewStaff* m_wndPreview = nullptr;
};

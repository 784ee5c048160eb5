#include "ViewController.h"

#include "CommandIds.h"
#include "DeviceContext.h"
#include "InfoDC.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

CViewController::CViewController(CNMAView& view)
    : m_view(view)
    , m_tracker(&view)
{
    BindCommands();
}

CViewController::~CViewController()
{
    disconnect(m_inputBarGone);
}

CChantEditor& CViewController::Editor() const
{
    return m_view.Editor();
}

CCommandTable& CViewController::Commands() const
{
    return m_view.CommandTable();
}

void CViewController::FocusOut()
{
    if (m_tracker.IsTracking())
        OnTrackingDone(m_tracker.Cancel());
}

void CViewController::Move(void (CChantEditor::*move)())
{
    const bool hadSelection = Editor().m_bSelection;
    (Editor().*move)();
    m_view.AfterMove(hadSelection);
}

// ---- keys and the input bar

std::optional<int> CViewController::StepOfLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= 1 && c <= 7)
        return int(c) - 17; // Ctrl+A ... Ctrl+G: the lowest octave
    if (c >= u'a' && c <= u'g')
        return int(c) - 106;
    if (c >= u'A' && c <= u'G')
        return int(c) - 67;
    return std::nullopt;
}

std::optional<int> CViewController::StepOfMidiNote(int key)
{
    static constexpr int kStepInOctave[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    if (key < 0 || key > 127 || kStepInOctave[key % 12] < 0)
        return std::nullopt;
    return 7 * (key / 12 - 5) + kStepInOctave[key % 12];
}

bool CViewController::KeyPress(QKeyEvent* event)
{
    if (m_tracker.IsTracking()) {
        if (event->key() == Qt::Key_Escape)
            OnTrackingDone(m_tracker.Cancel());
        return true;
    }
    // The key of a command that is disabled now (Copy without a selection, say) does nothing: it
    // must not enter or delete notes instead.
    if (IsCommandKey(event))
        return true;
    CChantEditor& editor = Editor();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ShiftModifier) {
        switch (event->key()) {
        case Qt::Key_Left: Extend(CChantEditor::Extend::Left); return true;
        case Qt::Key_Right: Extend(CChantEditor::Extend::Right); return true;
        case Qt::Key_Home: Extend(CChantEditor::Extend::LineStart); return true;
        case Qt::Key_End: Extend(CChantEditor::Extend::LineEnd); return true;
        default: break;
        }
    }
    // Alt with a key belongs to the menus; Delete and Backspace with other keys are no edit.
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Delete: if (mods == Qt::NoModifier) editor.DeleteKey(); return true;
    case Qt::Key_Backspace: if (mods == Qt::NoModifier) editor.BackspaceKey(); return true;
    case Qt::Key_Left: Move(&CChantEditor::LeftKey); return true;
    case Qt::Key_Right: Move(&CChantEditor::RightKey); return true;
    case Qt::Key_Home: Move(&CChantEditor::HomeKey); return true;
    case Qt::Key_End: Move(&CChantEditor::EndKey); return true;
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: break;
    }
    std::optional<int> step;
    const QString text = event->text();
    // Ctrl+A ... Ctrl+G are the lowest octave, whether or not the platform gives them control
    // characters of their own.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_G)
        step = event->key() - Qt::Key_A - 16;
    else if (text.size() == 1)
        step = StepOfLetter(text[0]);
    if (!step)
        return false;
    EnterFromInputBar(*step);
    return true;
}

bool CViewController::IsCommandKey(const QKeyEvent* event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* a : m_view.window()->actions())
        for (const QKeySequence& key : a->shortcuts())
            if (key == pressed)
                return true;
    return false;
}

void CViewController::Extend(CChantEditor::Extend how)
{
    Editor().ExtendSelection(how);
    m_view.viewport()->update();
    m_view.PlaceCaret();
    m_view.SetCaretVisible(!Editor().m_bSelection);
    emit Commands().stateChanged();
}

void CViewController::EnterFromInputBar(int step)
{
    // Without an input bar there is nothing chosen to enter.
    if (!m_pInputBar)
        return;
    // A clef or a pausa is never entered at a pitch step: the letter is a note.
    const bool note = m_pInputBar->NoteGlyph() == m_pInputBar->CurrentGlyph();
    Enter(char(m_pInputBar->NoteGlyph()), note ? int(m_pInputBar->GetActiveModifiers()) : 0, step);
}

void CViewController::Enter(char glyph, int flags, int step)
{
    // A full chant takes no more: say so, rather than let the key or click seem lost.
    if (m_view.GetDocument()->m_notation.m_nCount < MAX_NOTES)
        Editor().EnterNote(glyph, flags, step);
    else
        ShowChantFull({});
}

void CViewController::ShowChantFull(const QString& what)
{
    if (m_view.Host())
        m_view.Host()->ShowStatusMessage(
            QStringLiteral("The chant is full%1: Neumora holds at most %2 notes, clefs and bars.").arg(what).arg(MAX_NOTES));
}

void CViewController::OnMidiNote(int key)
{
    if (const std::optional<int> step = StepOfMidiNote(key))
        m_hold.Run([this, step] { EnterFromInputBar(*step); });
}

void CViewController::SetInputBar(CInputBarLink* bar)
{
    if (bar == m_pInputBar)
        return;
    disconnect(m_inputBarGone);
    m_pInputBar = bar;
    // A bar that goes (its frame closes, in-place editing starts or ends) is forgotten.
    if (bar && bar->LinkObject())
        m_inputBarGone = connect(bar->LinkObject(), &QObject::destroyed, this, [this] { m_pInputBar = nullptr; });
}

void CViewController::OnInputBarNote(CInputBarLink* bar, const std::optional<tagInputDef>& def)
{
    SetInputBar(bar);
    if (!def)
        return;
    m_hold.Run([this, def = *def] {
        switch (def.nMode) {
        case 0: Enter(char(def.nGlyph), int(def.dwModifiers), def.nPosition); break;
        case 1:
            // After the first note a clef is a change of clef, a record on its line; at the start
            // it is the chant's opening clef.
            if (Editor().m_nInsertPos > 0)
                Enter(char(def.nGlyph), 0, def.nPosition);
            else
                Editor().SetClef(def.nGlyph == GLYPH_CLEF_DO, def.nPosition);
            break;
        default: Enter(char(def.nGlyph), 0, 0); break;
        }
    });
}

void CViewController::NotifyInputBar()
{
    CInputBarLink* bar = m_view.Host() ? m_view.Host()->InputBar() : nullptr;
    if (!bar)
        return;
    const CNotation& n = m_view.GetDocument()->m_notation;
    tagInputDef clef;
    clef.nMode = 1;
    clef.nGlyph = n.m_bDoClef ? GLYPH_CLEF_DO : GLYPH_CLEF_FA;
    clef.nPosition = n.m_nClefLine;
    bar->AnnounceClef(&m_view, clef);
}

bool CViewController::Event(QEvent* event)
{
    // Esc during a drag cancels the drag, even where Esc is a command of the window.
    if (event->type() == QEvent::ShortcutOverride && m_tracker.IsTracking()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    if (event->type() == CInputBarNoteEvent::EventType()) {
        auto* e = static_cast<CInputBarNoteEvent*>(event);
        OnInputBarNote(e->m_pBar, e->m_def);
        return true;
    }
    return false;
}

// ---- mouse

void CViewController::MousePress(QMouseEvent* event)
{
    // The right button cancels a drag, and does nothing else then.
    if (m_tracker.IsTracking()) {
        if (event->button() == Qt::RightButton)
            OnTrackingDone(m_tracker.Cancel());
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
}

void CViewController::OnLButtonDown(QPoint p)
{
    // A press left of a line's first note is a press at the line's start.
    {
        const auto dc = m_view.GetPreparedDC();
        QPoint page = dc->DPtoLP(p);
        if (Editor().ToLineStart(page)) {
            const int edge = page.x();
            p.setX(dc->LPtoDP(page).x());
            // A pixel on, where rounding put the edge's pixel just outside the notes.
            if (dc->DPtoLP(p).x() < edge)
                p.rx() += 1;
        }
    }
    m_view.setFocus(Qt::MouseFocusReason);
    if (!m_view.hasFocus() && !m_view.HasCaret())
        m_view.CreateViewCaret();
    if (!m_view.PlaceCaretAtPoint(p))
        return;
    if (Editor().ClearSelection())
        m_view.viewport()->update();
    m_view.SetCaretVisible(false);
    Editor().m_bSelection = 1;
    if (!m_tracker.TrackSelection(p))
        OnTrackingDone(false);
}

void CViewController::OnTrackingDone(bool band)
{
    if (band && Editor().SelectTrackedRect(m_tracker.m_rcSnapped)) {
        m_view.viewport()->update();
    } else {
        Editor().m_bSelection = 0;
        m_view.SetCaretVisible(true);
    }
    emit Commands().stateChanged();
}

void CViewController::MouseRelease(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tracker.IsTracking())
        OnTrackingDone(*m_tracker.Move(event->position().toPoint(), true));
}

void CViewController::OnRButtonDown(QPoint p, QPoint global)
{
    m_view.setFocus(Qt::MouseFocusReason);
    CChantEditor& editor = Editor();
    if (editor.m_bSelection) {
        const QPoint lp = m_view.GetPreparedDC()->DPtoLP(p);
        const tagRect r = editor.m_rcSelection.Normalized();
        // Left and lower edges inside, right and upper edges outside.
        const bool inside = lp.x() >= r.left && lp.x() < r.right && lp.y() >= r.top && lp.y() < r.bottom;
        if (!inside) {
            editor.ClearSelection();
            m_view.SetCaretVisible(true);
            m_view.viewport()->update();
            m_view.PlaceCaretAtPoint(p);
        }
    } else {
        m_view.PlaceCaretAtPoint(p);
    }
    emit Commands().statesWanted();
    QMenu* menu = CreateContextMenu(ContextMenuId());
    menu->exec(global);
    delete menu;
}

int CViewController::ContextMenuId() const
{
    if (Editor().m_bSelection)
        return 160;
    return m_view.IsInPlace() ? 158 : 147;
}

QAction* CViewController::FrameCommand(int id) const
{
    return m_view.Host() ? m_view.Host()->CommandAction(id) : nullptr;
}

QMenu* CViewController::CreateContextMenu(int id)
{
    auto* menu = new QMenu(&m_view);
    // Each item carries out the window's command of that number and shows its state, so the
    // commands go through the window's routing to this view or the frame.
    const auto item = [this](QMenu* to, int command, const char* text) {
        QAction* target = FrameCommand(command);
        QAction* a = to->addAction(QString::fromUtf8(text));
        a->setData(command);
        if (!target) {
            a->setEnabled(false);
            return;
        }
        a->setEnabled(target->isEnabled());
        a->setCheckable(target->isCheckable());
        a->setChecked(target->isChecked());
        // The relabelling update rule (Make Complex, Make Simple) shows here too.
        if (command == ID_MAKE_COMPLEX)
            a->setText(target->text());
        connect(a, &QAction::triggered, target, [target] { target->trigger(); });
    };
    switch (id) {
    case 160:
        item(menu, ID_EDIT_CUT, "Cut");
        item(menu, ID_EDIT_COPY, "Copy");
        item(menu, ID_EDIT_PASTE, "Paste");
        menu->addSeparator();
        item(menu, ID_MAKE_COMPLEX, "Make Complex");
        item(menu, ID_EDIT_ENTER_LYRICS, "Enter Lyrics");
        break;
    case 147:
        item(menu, ID_EDIT_PASTE, "Paste");
        item(menu, ID_EDIT_ENTER_LYRICS, "Enter Lyrics");
        menu->addSeparator();
        item(menu, ID_VIEW_OPTIONS, "Options");
        break;
    default: {
        QMenu* bars = menu->addMenu(QStringLiteral("Toolbars"));
        item(bars, ID_VIEW_TOOLBAR, "Standard");
        item(bars, ID_VIEW_INPUTBAR, "Input Bar");
        menu->addSeparator();
        item(menu, ID_VIEW_OPTIONS, "Options");
        break;
    }
    }
    return menu;
}

QString CViewController::MouseCoordinatesText(QPoint p) const
{
    QWidget* port = m_view.viewport();
    CInfoDC dc(port->logicalDpiX(), port->logicalDpiY());
    m_view.OnPrepareDC(dc);
    const QPoint scroll = dc.DPtoLP(p);
    m_view.Page().ApplyNoteFontScale(dc);
    const QPoint note = dc.DPtoLP(p);
    QPoint staff, win;
    if (Editor().HitTest(note, staff))
        Editor().StripToPoint(staff.x(), staff.y(), win);
    else
        staff = QPoint();
    return QString::asprintf("Mouse X,Y:   Client %d,%d    Scroll %d,%d    Note %d,%d    Staff %d,%d    Win. %d,%d",
        p.x(), p.y(), scroll.x(), scroll.y(), note.x(), note.y(), staff.x(), staff.y(), win.x(), win.y());
}

void CViewController::MouseMove(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_tracker.IsTracking()) {
        m_tracker.Move(p, false);
        return;
    }
    QPoint strip;
    const bool onStaff = Editor().HitTest(m_view.GetPreparedDC()->DPtoLP(p), strip);
    m_view.viewport()->setCursor(onStaff ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (m_view.m_bShowMouseCoords && m_view.Host())
        m_view.Host()->ShowStatusMessage(MouseCoordinatesText(p));
}

#pragma once
// What passes between a chant view and an input bar. The view sits below the input bar in the
// library order, so it holds the bar it last heard from through CInputBarLink, which the bar
// (in input/) implements; frames that own a bar let their views find it through their host
// (ViewHost.h). The bar reaches a view only through events, as the two windows exchanged messages,
// so the bar needs nothing of the view's class.
#include <QEvent>
#include <QObject>

#include <cstdint>
#include <optional>

// Five 32-bit fields: what a bar's click asks the view to enter, or the clef a view announces.
struct tagInputDef {
    int32_t nMode = 0;        // 0 notes, 1 clefs, 2 pausas
    int32_t nGlyph = 0;       // chant-font character of the element
    uint32_t dwModifiers = 0; // NF_ modifier bits (mode 0)
    int32_t nPosition = 0;    // pitch step (modes 0, 2) or clef line (mode 1)
    int32_t nReserved = 0;
};
static_assert(sizeof(tagInputDef) == 20, "tagInputDef is five 32-bit fields");

// Message numbers of the view/bar exchange.
constexpr int WM_INPUTBAR_CLEF = 0x401; // view to bar: announcement with the chant's clef
constexpr int WM_INPUTBAR_NOTE = 0x402; // bar to view: a click, or (no record) the answer

class CInputBarLink;

// WM_INPUTBAR_NOTE as an event for the view: sent (QCoreApplication::sendEvent) on a click,
// posted as the answer to an announcement, which then carries no record.
class CInputBarNoteEvent : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const int type = QEvent::registerEventType(QEvent::User + WM_INPUTBAR_NOTE);
        return static_cast<QEvent::Type>(type);
    }
    CInputBarNoteEvent(CInputBarLink* bar, std::optional<tagInputDef> def)
        : QEvent(EventType()), m_pBar(bar), m_def(def) {}

    CInputBarLink* m_pBar;
    std::optional<tagInputDef> m_def;
};

// The bar as a view sees it (the view's m_pInputBar).
class CInputBarLink {
public:
    virtual ~CInputBarLink() = default;
    // The current glyph of the bar's button window (m_nGlyph) and its active modifier bits.
    virtual int CurrentGlyph() const = 0;
    virtual uint32_t GetActiveModifiers() const = 0;
    // The glyph a note letter or a MIDI key enters: the current one in the Notes palette, the one
    // last chosen there while the bar shows the Clefs or Pausas palette.
    virtual int NoteGlyph() const { return CurrentGlyph(); }
    // WM_INPUTBAR_CLEF: the view announces itself with its clef (nMode 1, nGlyph 'B' or 'C',
    // nPosition the line). The bar draws the clef and posts the answer, a CInputBarNoteEvent
    // without a record, to the view, so that the answer arrives after the activation.
    virtual void AnnounceClef(QObject* view, const tagInputDef& clef) = 0;
    // The bar's QObject, so that a view can tell when the bar it holds is destroyed.
    virtual QObject* LinkObject() = 0;
};

#pragma once
// The Options sheet: note spacing, the texts and their fonts, the view's diagnostic switches and the
// picture written on save, on four tabs with OK and Cancel.
#include "PPExport.h"
#include "PPLayout.h"
#include "PPTesting.h"
#include "PPText.h"

#include <QDialog>

#include <functional>

class CNMADoc;
class QTabWidget;

namespace neumora {

class COptionsSheet : public QDialog {
public:
    explicit COptionsSheet(QWidget* parent = nullptr);

    CPPLayout& Layout() const { return *m_pLayout; }
    CPPText& Text() const { return *m_pText; }
    CPPTesting& Testing() const { return *m_pTesting; }
    CPPExport& Export() const { return *m_pExport; }
    QTabWidget& Tabs() const { return *m_pTabs; }

    // Every page shows its members; call it after they are filled in.
    void InitPages();
    // The pages read their controls back; a spacing that cannot be used keeps the sheet open on its
    // page.
    void accept() override;

private:
    void OnTabChanged(int index);

    QTabWidget* m_pTabs;
    CPPLayout* m_pLayout;
    CPPText* m_pText;
    CPPTesting* m_pTesting;
    CPPExport* m_pExport;
    int m_nCurrentTab = 0;
};

// The Options command without its view: copies the document's settings, the switches and the
// picture on save into a sheet and runs it. On OK only the sheet's values are copied back (the picture
// choice into the settings store) and the answer is true; Cancel changes nothing. The caller then
// brings the view up to date with the new settings. accepted runs once the sheet has closed with OK,
// before anything is copied back: where the caller opens its undo step.
bool RunOptionsSheet(CNMADoc& doc, tagViewSwitches& switches, QWidget* parent,
    const std::function<void()>& accepted = {});

} // namespace neumora

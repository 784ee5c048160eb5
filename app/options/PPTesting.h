#pragma once
// The "Testing" page of the Options sheet: the view's diagnostic display switches.
#include "ViewSwitches.h"

#include <QWidget>

#include <array>

class QCheckBox;

namespace neumora {

class CPPTesting : public QWidget {
public:
    explicit CPPTesting(QWidget* parent = nullptr);

    tagViewSwitches m_switches;

    void OnInitDialog();
    void UpdateData();

private:
    struct Switch {
        QCheckBox* check;
        int tagViewSwitches::*member;
    };
    std::array<Switch, 6> m_checks;
};

} // namespace neumora

// The about box: the program's name and version beside our picture of a monk at his lectern.
#pragma once

#include <QDialog>

namespace neumora {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace neumora

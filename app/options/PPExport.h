#pragma once
// The "Export" page of the Options sheet: the picture written beside the chant file on every save,
// for documents that link it. The choice is the user's, for all chants.
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;

namespace neumora {

class CPPExport : public QWidget {
public:
    explicit CPPExport(QWidget* parent = nullptr);

    // "svg", "pdf" or "png"; empty: no picture.
    QString m_strPicture;

    void OnInitDialog();
    void UpdateData();

    QCheckBox* PictureCheck() const { return m_pPicture; }
    QComboBox* FormatBox() const { return m_pFormat; }

private:
    QCheckBox* m_pPicture;
    QComboBox* m_pFormat;
};

} // namespace neumora

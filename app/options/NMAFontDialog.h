#pragma once
// The font chooser of the Options sheet: a face and a size for a text element, or a size alone for
// the notes. Weight and style are not offered, since a chant file keeps only the face and the size.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;

namespace neumora {

class CNMAFontDialog : public QDialog {
public:
    // Which controls the dialog shows: face and size, or the size alone.
    enum Template { FONTTEMP, FONTTEMPPOINT };

    explicit CNMAFontDialog(const QString& caption, QWidget* parent = nullptr);

    QString m_strCaption; // the element's name, shown as the dialog's title

    // The controls to show, and the face and size (tenths of a point) the dialog opens with. A face
    // this machine does not have stays the answer unless another is chosen.
    void SetTemplate(Template which);
    void SetInitialFont(const QString& face, int size);
    // The sample's text, drawn in the face and size chosen.
    void SetSampleText(const QString& text);

    // The choice, once the dialog was confirmed.
    QString GetFaceName() const { return m_strFace; }
    int GetSize() const { return m_nSize; } // tenths of a point

    void accept() override;

private:
    void OnFaceEdited(const QString& text);
    void OnSizeEdited(const QString& text);
    void UpdateSample();
    // The face the edit names, or an empty string when this machine has no such face.
    QString FaceOfEdit() const;
    // The size the edit holds in tenths of a point, or 0 when it holds no size that can be used.
    int SizeOfEdit() const;

    Template m_template = FONTTEMP;
    QString m_strFace;
    int m_nSize = 0;
    QLabel* m_pFaceLabel;
    QLineEdit* m_pFaceEdit;
    QListWidget* m_pFaceList;
    QLineEdit* m_pSizeEdit;
    QListWidget* m_pSizeList;
    QLabel* m_pSample;
};

} // namespace neumora

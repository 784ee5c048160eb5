#pragma once
// A PDF document built page by page and written whole: the pages (each of its own size, in points),
// the fonts their text uses and the document's information.
#include "PdfContent.h"
#include "PdfFont.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

class CPdfDocument {
public:
    struct Info {
        QString title;
        QString creator;
        QString producer;
        QDateTime created;
    };
    void SetInfo(Info info) { m_info = std::move(info); }

    // The font of a face, one per key (whatever tells the faces apart), made on its first use.
    CPdfFont& Font(const QString& key, std::shared_ptr<const neumora::sfnt::CSfntFont> face);
    CPdfFont* FindFont(const QString& key);

    // A page of that size in points with what was drawn on it; the content is compressed now.
    void AddPage(QSizeF points, const CPdfContent& content);
    int PageCount() const { return int(m_pages.size()); }

    // Writes the file; false when the device refused a write.
    bool Write(QIODevice& device) const;

private:
    struct Page {
        QSizeF points;
        QByteArray content; // compressed
        QList<const CPdfFont*> fonts;
        bool inverts = false;
    };
    Info m_info;
    std::vector<Page> m_pages;
    std::vector<std::pair<QString, std::unique_ptr<CPdfFont>>> m_fonts;
};

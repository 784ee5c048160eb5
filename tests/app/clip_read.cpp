// Another program on the same X display: waits for a picture on the clipboard and writes each of its
// forms into the folder given, as page.svg, page.png and page.pdf. Exit 0 when all three were there.
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QList<std::pair<QString, QString>> forms = {
        {"image/svg+xml", "page.svg"}, {"image/png", "page.png"}, {"application/pdf", "page.pdf"}};
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (mime && mime->hasFormat(forms.first().first)) {
            int written = 0;
            for (const auto& [type, name] : forms) {
                const QByteArray data = mime->data(type);
                QFile file(out.filePath(name));
                if (!data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
                    ++written;
            }
            std::printf("%s\n", qPrintable(mime->formats().join(u' ')));
            return written == forms.size() ? 0 : 1;
        }
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return 1;
}

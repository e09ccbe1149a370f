#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace pelvo::test {

// Takes the place of the desktop's handlers for the given URL schemes while it lives, so
// that tests see what the program asked to open and nothing is launched.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

    Q_INVOKABLE void open(const QUrl &url) { opened.append(url); }

private:
    QStringList m_schemes;
};

} // namespace pelvo::test

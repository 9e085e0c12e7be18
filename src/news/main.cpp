#include "news_command_line.h"
#include "news_popup.h"
#include "news_row.h"
#include "news_settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

// The news pop-up: asks the news service for its current row and shows it once, unless the user
// has opened it already. Nothing is ever shown as an error: without a service, an answer, a row
// or a screen the program just ends.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const NewsCommandLine line = readCommandLine(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    NewsSettings settings(QCoreApplication::applicationFilePath());
    const QUrl service = settings.serviceAddress();
    if (!service.isValid() || service.host().isEmpty())
        return 0;
    NewsRow row(service, settings.serviceNamespace());
    row.GetNewsRow(0, line.language);
    if (!newsRowIsNew(row, settings) || !QGuiApplication::primaryScreen())
        return 0;
    NewsPopUp popUp(row, settings, line.bottomPosition);
    popUp.show();
    if (!popUp.isVisible())
        return 0;
    return app.exec();
}

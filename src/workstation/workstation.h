#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "workstation/paths.h"

namespace orv {

class Connection;
class LocalParams;

// The five local databases of a workstation, in its data folder.
enum class LocalDatabase { Settings, Filter, Lp, Reports, Journal };

// The grid heading and footer pictures of the colour scheme in use (full paths, empty for none):
// the colour scheme command sets them, every grid reads them when it is laid out.
struct GridPictures {
    QString HeaderPicturePath;
    QString FooterPicturePath;
    QString HeaderActivePicturePath;
    QString FooterActivePicturePath;
    QString HeaderSelectorPicturePath;
};

// What belongs to the machine the program runs on, whoever is logged in: its folders, its
// local databases and parameters, its clock and regional settings, the pictures of its grids,
// and whether it runs as the unattended shop server.
class Workstation {
public:
    explicit Workstation(Paths paths);
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    const Paths& paths() const { return m_paths; }
    QString DefaultPath() const { return m_paths.DefaultPath(); }

    // A local database; none until it has been opened at start-up.
    Connection* localConnection(LocalDatabase which) const;
    // The same, raising "object is closed" when it is not open.
    Connection& local(LocalDatabase which) const;
    void setLocalConnection(LocalDatabase which, std::unique_ptr<Connection> connection);

    // The workstation parameters (one cursor for the life of the program).
    LocalParams& localParams();

    // The workstation's clock and regional settings; tests replace them.
    QDateTime now() const { return m_clock(); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    const QLocale& systemLocale() const { return m_locale; }
    void setSystemLocale(const QLocale& locale) { m_locale = locale; }

    // An unattended import workstation: no boxes, a log file instead.
    bool shopServerMode() const { return m_shopServerMode; }
    void setShopServerMode(bool on) { m_shopServerMode = on; }

    // How the grids show numbers: the format built from the workstation's number of decimals
    // ("char_after_point"), empty until it is read.
    const QString& newValueFormat() const { return m_newValueFormat; }
    void setNewValueFormat(const QString& format) { m_newValueFormat = format; }
    // The colours (as 0xBBGGRR) that mark a loss and a zero profit, taken from the system's
    // palette at start-up.
    int noProfitColor() const { return m_noProfitColor; }
    int nullProfitColor() const { return m_nullProfitColor; }
    void setProfitColors(int noProfit, int nullProfit)
    {
        m_noProfitColor = noProfit;
        m_nullProfitColor = nullProfit;
    }

    GridPictures& gridPictures() { return m_gridPictures; }
    const GridPictures& gridPictures() const { return m_gridPictures; }

private:
    Paths m_paths;
    std::array<std::unique_ptr<Connection>, 5> m_local;
    std::unique_ptr<LocalParams> m_localParams;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    QLocale m_locale = QLocale::system();
    bool m_shopServerMode = false;
    QString m_newValueFormat;
    int m_noProfitColor = 0;
    int m_nullProfitColor = 0;
    GridPictures m_gridPictures;
};

} // namespace orv

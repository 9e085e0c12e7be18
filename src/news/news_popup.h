#pragma once
#include <QWidget>
#include <optional>

class QLabel;
class NewsRow;
class NewsSettings;

// Whether the row is to be shown: its id readable and above 0, and above the id of the last row
// the user opened (a stored id that is no number shows nothing).
bool newsRowIsNew(const NewsRow& row, const NewsSettings& settings);

// The pop-up of one news row, 270 by 100 pixels at the bottom right of the screen (its bottom
// edge at `bottomPosition` when that is above 0): "QUONSEL News:", the row's date, and its name
// as a link that opens the row's page in the browser and remembers the row as read. It fades in
// over half a second and closes after 15 seconds; closed, it ends the program.
class NewsPopUp : public QWidget {
    Q_OBJECT
public:
    NewsPopUp(const NewsRow& row, NewsSettings& settings, int bottomPosition);

    QLabel* nameLink() const { return m_name; }
    // What a click on the name does: the page opened and the row stored as read.
    void openNews();

private:
    NewsSettings& m_settings;
    int m_rowId;
    QLabel* m_name;
};

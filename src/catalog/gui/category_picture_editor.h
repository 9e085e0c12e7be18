#pragma once
#include <QDialog>
#include <QImage>
#include <functional>

#include "catalog/category_picture.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class Context;

// The category picture editor "CategoryPictureEditor": the category's name and macrogroup,
// its picture, and Load Picture, Clear, Apply and Cancel. A loaded picture is shown as the file
// holds it and kept fitted into 384 x 256; only Apply writes the category row, Cancel and the
// close box drop what was changed.
class CategoryPictureEditor : public QDialog {
    Q_OBJECT
public:
    // Asks for the picture file: the dialog's title and filter; "" when the user cancels.
    using FileAsker = std::function<QString(const QString& title, const QString& filter)>;

    explicit CategoryPictureEditor(Context& ctx, QWidget* parent = nullptr);

    // Shows the category (a number without a row leaves the labels empty). Raises when the row
    // cannot be read.
    void LoadData(int katNumber);
    void btnLoad_Click();
    void btnClear_Click();
    void btnApply_Click();
    void btnCancel_Click();

    void setFileAsker(FileAsker asker) { m_askFile = std::move(asker); }
    // The picture shown (a null image for none).
    QImage shownPicture() const { return m_shown; }
    QLabel* pictureBox() const { return m_image; }
    QLabel* nameLabel() const { return m_name; }
    QLineEdit* macroGroupBox() const { return m_macroGroup; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture(const QImage& picture);
    void sizePictureBox();
    void fitPicture();

    Context& m_ctx;
    CategoryPicture m_row;
    FileAsker m_askFile;
    QImage m_shown;
    QLabel* m_name = nullptr;
    QLineEdit* m_macroGroup = nullptr;
    QLabel* m_image = nullptr;
};

} // namespace orv

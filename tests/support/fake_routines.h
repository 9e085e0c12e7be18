#pragma once
#include <QStringList>
#include <functional>

#include "windowkit/document_routines.h"
#include "windowkit/user_dialogue.h"
#include "documents/document_copy.h"

namespace orv::test {

// The document routines as a test gives them: each routine runs the test's hook; one without a
// hook makes nothing (0, false).
class FakeDocumentRoutines final : public DocumentRoutines {
public:
    std::function<int(DocType type)> onCreate;
    std::function<int(int point, DocType type, int bundleDoc, int user, const QDate& date)> onProductionAct;
    std::function<int(int sourceDoc, int targetType, const CopyOptions& options)> onCopy;
    std::function<int()> onUnite;
    std::function<bool(DocType type, int& doc, const QList<int>& rows)> onAddRows;
    std::function<int(int tovar)> onNewGoodsItem;
    std::function<void(int tovar)> onGoodsCard;

    int createDocument(DocType type) override { return onCreate ? onCreate(type) : 0; }
    int createProductionAct(int point, DocType type, int bundleDoc, int user, const QDate& date) override
    {
        return onProductionAct ? onProductionAct(point, type, bundleDoc, user, date) : 0;
    }
    int createDocumentCopy(int sourceDoc, int targetType, const CopyOptions& options) override
    {
        return onCopy ? onCopy(sourceDoc, targetType, options) : 0;
    }
    int uniteCorrectionActs() override { return onUnite ? onUnite() : 0; }
    bool addRegisterRows(DocType type, int& doc, const QList<int>& rows) override { return onAddRows && onAddRows(type, doc, rows); }
    int newGoodsItem(int tovar) override { return onNewGoodsItem ? onNewGoodsItem(tovar) : 0; }
    void openGoodsCard(int tovar) override
    {
        if (onGoodsCard)
            onGoodsCard(tovar);
    }
};

// The user's dialogue as a test gives it: the answer it types (none: cancelled) and the clipboard;
// the prompts it was shown, each also handed to the test's hook with its starting text.
class FakeUserDialogue final : public UserDialogue {
public:
    std::optional<QString> answer;
    QString clipboard;
    QStringList prompts;
    std::function<void(const QString& prompt, const QString& defaultText)> onAsk;

    std::optional<QString> askText(const QString& prompt, const QString&, const QString& defaultText) override
    {
        prompts << prompt;
        if (onAsk)
            onAsk(prompt, defaultText);
        return answer;
    }
    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
};

} // namespace orv::test

#pragma once
#include <functional>

#include "catalog/gui/goods_card_window.h"

namespace orv::test {

// The goods card's links as a test gives them: no calling document, and the selector and the
// report run through the test's hooks (nothing without one).
class HookedGoodsCardLinks final : public GoodsCardLinks {
public:
    std::function<void()> onSelector;
    std::function<void(const ReportRequest& request)> onReport;

    GoodsSelectorTarget* callingDocument(const QString&) override { return nullptr; }
    void showSelector() override
    {
        if (onSelector)
            onSelector();
    }
    void printReport(const ReportRequest& request) override
    {
        if (onReport)
            onReport(request);
    }
};

// The card's dialogs answering through the test's hooks.
class HookedGoodsCardDialogs final : public GoodsCardDialogs {
public:
    std::function<QString(const QString& title, const QString& filter)> onFile;
    std::function<std::optional<QFont>(const QFont& current, const QString& title)> onFont;
    std::function<std::optional<QColor>(const QColor& current, const QString& title)> onColor;
    std::function<bool(const QUrl& url)> onUrl;

    QString askFile(const QString& title, const QString& filter) override { return onFile(title, filter); }
    std::optional<QFont> askFont(const QFont& current, const QString& title) override { return onFont(current, title); }
    std::optional<QColor> askColor(const QColor& current, const QString& title) override { return onColor(current, title); }
    bool openUrl(const QUrl& url) override { return onUrl(url); }
};

} // namespace orv::test

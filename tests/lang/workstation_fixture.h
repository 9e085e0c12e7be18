#pragma once
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "db/connection.h"
#include "workstation/context.h"
#include "db/value.h"
#include "support/db_fixture.h"

namespace orv::test {

// A workstation with its local databases (lp.db with the shipped texts) and no main database,
// for what reads and writes lp.db alone: lp.db is a file database on every workstation.
class LocalWorkstationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(m_dir.isValid());
        m_ws = std::make_unique<TestWorkstation>(m_dir.path() + QStringLiteral("/ws"), QString());
    }
    void TearDown() override { m_ws.reset(); }

    Context& ctx() { return *m_ws->ctx; }
    ScriptedUiHost& ui() { return m_ws->ui; }
    Connection& lp() { return m_ws->ctx->local(LocalDatabase::Lp); }
    QString tempPath() const { return m_dir.path(); }

    void addMessage(int number, int language, const QVariant& text)
    {
        lp().execute(QStringLiteral("insert into trans_table_msg (code_msg, lang_number, rus_msg, lng_msg) values (?, ?, ?, ?)"),
                     {number, language, QStringLiteral("ru"), text});
    }
    void addWord(int language, const QString& base, const QVariant& form, const QVariant& field, const QVariant& word)
    {
        lp().execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (?, ?, ?, ?, ?)"),
                     {language, base, form, field, word});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TestWorkstation> m_ws;
};

} // namespace orv::test

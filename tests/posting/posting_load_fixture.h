#pragma once
#include "posting/posting_load_mix.h"
#include "support/posting_fixture.h"
#include "support/posting_invariants.h"

#include <initializer_list>

namespace orv::test {

// The posting tests that drive the posting mix: the fixture's department with the named goods
// items, a product the department makes of the first two, a second department ("Shop") the
// user may post at too, and markdowns of any size allowed to the user.
class PostingMixTest : public PostingTest {
protected:
    void setUpMix(std::initializer_list<const char*> goodsNames)
    {
        m_places = {m_department, department(QStringLiteral("Shop")), m_partner, m_article, m_user, {}, 0};
        grantAll(m_user, m_places.other);
        db().execute(QStringLiteral("update \"user\" set max_discount = 100 where user_number = ?"), {m_user});
        for (const char* name : goodsNames)
            m_places.goods << goods(QLatin1String(name));
        m_places.product = goods(QStringLiteral("Bread"), {{QStringLiteral("tovar_type"), 1}});
        PostingMix::addRecipe(db(), m_places);
    }

    PostingMix::Places m_places;
};

// Two snapshots the same, or the rows that differ.
inline ::testing::AssertionResult sameRows(const Snapshot& before, const Snapshot& after)
{
    const QStringList diff = snapshotDiff(before, after);
    if (diff.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff.join(QLatin1Char('\n')).toStdString();
}

} // namespace orv::test

#pragma once

namespace orv {

class Context;

// Makes the writes of one calculation all-or-nothing: a transaction on the main connection, or
// a savepoint when the caller already holds one. Whatever is not committed is rolled back when
// the scope ends. Raises when there is no open main connection.
class WriteScope {
public:
    explicit WriteScope(Context& ctx);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    void commit();

private:
    Context& m_ctx;
    bool m_savepoint = false;
    bool m_open = false;
};

} // namespace orv

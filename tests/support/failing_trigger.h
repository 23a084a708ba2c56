#pragma once
// A trigger that refuses a write, for the tests of operations that must leave every table as it
// was when a step fails halfway: written in the dialect of the engine the connection is on.

#include "platform/db/connection.h"

#include <string>

namespace tesela::test_support {

// `event` is "BEFORE INSERT" or "BEFORE UPDATE"; `condition` is over NEW ("" always refuses).
inline void installFailingTrigger(db::Connection& connection, const std::string& name,
                                  const std::string& event, const std::string& table,
                                  const std::string& condition, const std::string& message) {
    if (!connection.onPostgres()) {
        connection.execute("CREATE TRIGGER " + name + " " + event + " ON " + table +
                           (condition.empty() ? "" : " WHEN " + condition) +
                           " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
        return;
    }
    connection.execute("CREATE FUNCTION " + name +
                       "_refuses() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF " +
                       (condition.empty() ? std::string("true") : condition) +
                       " THEN RAISE EXCEPTION '" + message + "'; END IF; RETURN NEW; END $$");
    connection.execute("CREATE TRIGGER " + name + " " + event + " ON " + table +
                       " FOR EACH ROW EXECUTE FUNCTION " + name + "_refuses()");
}

inline void removeFailingTrigger(db::Connection& connection, const std::string& name,
                                 const std::string& table) {
    if (!connection.onPostgres()) {
        connection.execute("DROP TRIGGER " + name);
        return;
    }
    connection.execute("DROP TRIGGER " + name + " ON " + table);
    connection.execute("DROP FUNCTION " + name + "_refuses()");
}

} // namespace tesela::test_support

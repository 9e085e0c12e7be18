#include "schema/base_updater.h"

namespace orv {

bool base_updater(Context&, Connection&)
{
    return true;
}

} // namespace orv

#include "db/firebird/Client.h"

namespace vediv::firebird {

Firebird::IMaster *Client::master()
{
    static Firebird::IMaster *const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil *Client::util()
{
    return master()->getUtilInterface();
}

} // namespace vediv::firebird

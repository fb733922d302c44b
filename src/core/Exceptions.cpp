#include "core/Exceptions.h"

namespace vediv {

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

} // namespace vediv

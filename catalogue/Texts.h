// The catalogue's texts are UTF-8 (std::string_view, or std::string where composed); this is
// the one way such a text becomes the QString a window or a report shows.
#pragma once

#include <QString>
#include <string_view>

namespace catalogue {

inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace catalogue

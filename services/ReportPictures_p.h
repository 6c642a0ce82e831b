#pragma once

// The small pictures of the report viewer's export panel (internal to the library).

#include <QPixmap>

namespace services::detail {

enum class ReportPicture { Print, Excel, RichText };
QPixmap PictureOf(ReportPicture picture);

} // namespace services::detail

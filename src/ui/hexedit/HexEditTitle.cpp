/*
 * Joins the catalogue's short name and the part's name; a part other than Main is titled as the
 * additional one.
 */
#include "HexEditTitle.h"

namespace tembrel {

QString HexEditTitle(BlockKind kind, BlockPart part) {
    const char* const partName = part == BlockPart::Main ? "основная часть" : "дополнительная часть";
    return QStringLiteral("%1: %2").arg(QLatin1String(CatalogueRowOf(kind).ShortName), QString::fromUtf8(partName));
}

}  // namespace tembrel

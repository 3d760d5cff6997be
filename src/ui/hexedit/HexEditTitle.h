// The hex dialog's title for the block part it edits: the block's short
// name and which part, as in "DRC: основная часть".
#pragma once

#include <QString>

#include "core/profile/BlockCatalogue.h"

namespace tembrel {

enum class BlockPart { Main, Additional };

QString HexEditTitle(BlockKind kind, BlockPart part);

}  // namespace tembrel

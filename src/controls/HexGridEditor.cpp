#include "HexGridEditor.h"

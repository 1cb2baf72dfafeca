#pragma once

#include "Vela/Graphics/CImageCatalog.h"

namespace Vela::Graphics
{
// The catalog that the film-strip and multi-image drawers fill as their owners go.
// Thread: GUI.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    using CImageCatalog::CImageCatalog;
};
}

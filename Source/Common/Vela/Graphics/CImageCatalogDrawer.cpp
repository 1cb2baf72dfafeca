/*
 * Starts with an empty catalog and answers for transparency through the current slot.
 */
#include "Vela/Graphics/CImageCatalogDrawer.h"

namespace Vela::Graphics
{
CImageCatalogDrawer::CImageCatalogDrawer()
    : m_Catalog(0)
{
}

bool CImageCatalogDrawer::IsTransparent()
{
    return m_Catalog.IsElementTransparent(m_CurrentImage);
}
}

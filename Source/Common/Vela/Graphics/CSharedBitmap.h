#pragma once

#include "Vela/Graphics/CBitmap.h"
#include "Vela/Graphics/ISharedBitmap.h"

namespace Vela::Graphics
{
// A bitmap whose copies (CreateShared) use the same pixels and context; Attach or Resize on
// one gives that one new pixels and leaves the others on the old ones.
// Thread: GUI.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    // Takes over one reference to the context; null gives an empty bitmap.
    explicit CSharedBitmap(Platform::Graphics::CNativeContext* context);

    ISharedBitmap* CreateShared() override;
    ISharedBitmap* CreateShared() const override;
    int GetShareCount() const override;

private:
    explicit CSharedBitmap(CBitmapContextHolder* holder);
};
}

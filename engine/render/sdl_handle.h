#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
struct SDL_RWops;
typedef struct _TTF_Font TTF_Font;

namespace gf {

// The release call of each SDL object, so that an owner holds an SdlPtr and frees nothing by hand.
struct SdlRelease {
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Window* window) const;
    void operator()(SDL_RWops* rw) const;
    void operator()(TTF_Font* font) const;
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlRelease>;
using SurfacePtr = SdlPtr<SDL_Surface>;
using TexturePtr = SdlPtr<SDL_Texture>;

}  // namespace gf

/*
 * Maps each handle type to the SDL or SDL_ttf call that frees it, so unique_ptr picks the right
 * one by overload and the header can manage with forward declarations.
 */
#include "engine/render/sdl_handle.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace gf {

void SdlRelease::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlRelease::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRelease::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlRelease::operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
void SdlRelease::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

}  // namespace gf

#include <AL/al.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL_video.h>

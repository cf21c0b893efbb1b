/* A bare SDL program for the window's baselines: a 1280x720 window with GL and two render targets, or
 * with SDL's software renderer drawn through the window's shared-memory image. Prints its peak resident
 * memory, the time to its first present, and the CPU time of a frame that draws one full-screen blended
 * quad (mean of the frames after the first).
 *
 *   bare_sdl gl|software [FRAMES]
 *   -> "bare MODE peak_mib=N first_present_ms=N quad_cpu_ms=N"
 */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

/* Measures what a minimal SDL program costs, as a floor to compare a fuller window against. The
   main function times everything from its own start to the first present, and only then builds the
   textured quad, so the quad adds nothing to that figure. It then draws the quad for the requested
   number of frames and reads process CPU time around each draw. Wall time serves the start-up
   figure, and CPU time the per-frame one, so time spent blocked in a present does not count as
   drawing cost. */
static double CpuMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static double WallMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    const double start = WallMs();
    /* Any other first argument, or none at all, selects the accelerated path and is reported as
       gl. */
    const int software = argc > 1 && strcmp(argv[1], "software") == 0;
    /* atoi turns text that is not a number into 0; the draw loop is then skipped and the quad time
       prints as 0.00. */
    const int frames = argc > 2 ? atoi(argv[2]) : 120;
    /* The hints have to be in place before the window and renderer are created, because SDL
       consults them at that point. */
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    software ? SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE
                                             : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : NULL;
    if (!renderer) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* targets[2] = {NULL, NULL};
    /* Nothing is drawn into these targets; they exist so that their memory counts towards the gl
       figure. */
    if (!software)
        for (int i = 0; i < 2; ++i)
            targets[i] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double firstPresent = WallMs() - start;

    SDL_Texture* quad = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    static Uint8 pixels[64 * 64 * 4];
    for (int i = 0; i < 64 * 64; ++i) {
        pixels[i * 4] = 250;
        pixels[i * 4 + 1] = (Uint8)(i % 256);
        pixels[i * 4 + 2] = 40;
        pixels[i * 4 + 3] = 128;
    }
    SDL_UpdateTexture(quad, NULL, pixels, 64 * 4);
    SDL_SetTextureBlendMode(quad, SDL_BLENDMODE_BLEND);
    const SDL_Color white = {255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{0, 720}, white, {0, 1}},
                             {{0, 0}, white, {0, 0}},
                             {{1280, 0}, white, {1, 0}},
                             {{1280, 720}, white, {1, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    double cpu = 0;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        /* Events are drained before the clock is read, so their handling stays out of the measured
           time. */
        while (SDL_PollEvent(&e)) {
        }
        const double c0 = CpuMs();
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, quad, v, 4, indices, 6);
        SDL_RenderPresent(renderer);
        /* Frame 0 carries one-off set-up work and is left out, so 120 frames give a sum over 119,
           the divisor used below. */
        if (f > 0) cpu += CpuMs() - c0;
    }
    struct rusage usage;
    /* Linux reports ru_maxrss in KiB, so dividing by 1024 gives MiB. */
    getrusage(RUSAGE_SELF, &usage);
    printf("bare %s peak_mib=%.1f first_present_ms=%.1f quad_cpu_ms=%.2f\n", software ? "software" : "gl",
           (double)usage.ru_maxrss / 1024.0, firstPresent, frames > 1 ? cpu / (frames - 1) : 0.0);
    for (int i = 0; i < 2; ++i)
        if (targets[i]) SDL_DestroyTexture(targets[i]);
    SDL_DestroyTexture(quad);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

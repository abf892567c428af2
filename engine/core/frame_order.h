#pragma once

namespace gf {

// Where each engine service's frame hooks run, lower first; services of one place run in the
// order they were added. The scene's starts, updates and routines run between every service's
// OnBeginFrame and the late hooks (see Engine::Frame).
enum class FrameOrder : int {
    Autopilot = -100,   // a script acts before input reads the frame's events
    Input = 0,
    Services = 0,       // the game's own services: ads, analytics, stores, browser
    Resources = 50,     // publishes the loads that finished, before anything animates or plays
    Tweens = 100,
    Particles = 110,    // after the tweens that move their emitters
    Focus = 150,        // keyboard and controller focus, once the frame's widgets moved
    Audio = 200,
    Renderer = 500,
    WindowState = 510,  // notes where the window ended up, after drawing
    Preferences = 900,  // commits the frame's writes after everything ran
    SaveFiles = 910,
};

}  // namespace gf

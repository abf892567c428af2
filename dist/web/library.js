// JavaScript the game's C++ calls by name.
mergeInto(LibraryManager.library, {
  // The game runs and listens to the page. Pulls in what SDL's own JavaScript calls without
  // declaring it: the audio context that resumes on the first gesture, and callbacks by pointer.
  glintfall_page_connected__deps: ['$autoResumeAudioContext', '$dynCall'],
  glintfall_page_connected: function () {
    Module.glintfallRunning = true;
  },
});

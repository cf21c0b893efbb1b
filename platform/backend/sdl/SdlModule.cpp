// The SDL backend: window, GPU renderer, touch and mouse events, audio device.

// Placeholder translation unit until the engine fixture lands.

// Linked into the executables of sanitizer builds only. The GL driver is loaded at run time and
// unloaded at exit, before the leak check runs: what it still held then looks leaked, from a
// module that is gone, so no suppression can name it. Keeping every library loaded keeps that
// memory reachable and the driver's frames readable; our own leaks are reported as before.
extern "C" int dlclose(void*) { return 0; }

// The floor under the game's headless start: a program linked against every
// library the game links (loaded at start as the game's are) that does
// nothing at all, so the cost of loading them is read apart from the game's
// own start:
//
//   perf stat -r 20 ./build/release/bench/library_floor
//   perf stat -r 20 ./build/release/ballgame --headless --frames 1 ...
int main() {
    return 0;
}

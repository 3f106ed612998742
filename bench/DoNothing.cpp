// A program that does nothing, linked as kelvadin-routines is: the floor of
// a whole-process time, measured beside it.
int main() {
    return 0;
}

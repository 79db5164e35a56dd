// The reader program. Host options and the backend are chosen here; the
// reader's own start-up takes the rest of the command line.
int main() { return 0; }

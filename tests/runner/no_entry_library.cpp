// A shared library that is not the app: it lacks the runner's entry.
extern "C" int kelbrin_not_the_entry()
{
    return 0;
}

namespace Sample {
// Unlike the library's, inline: each unit keeps a copy, and the linker one of the two.
[[gnu::noinline]] inline int size()
{
    return 2;
}
} // namespace Sample

int sampleOther();

int main()
{
    return Sample::size() + sampleOther();
}

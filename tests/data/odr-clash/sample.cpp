/*
 * Defines Sample::size() non-inline, returning 1 where main.cpp's inline one returns 2.
 */
namespace Sample {
int size()
{
    return 1;
}
} // namespace Sample

int sampleOther()
{
    return Sample::size() + 1;
}

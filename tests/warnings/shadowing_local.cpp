// refused by -Wshadow: the inner loop's i hides the outer one
int Pairs(int count) {
  int pairs = 0;
  for (int i = 0; i < count; ++i)
    for (int i = 0; i < count; ++i) ++pairs;
  return pairs;
}

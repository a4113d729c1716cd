#include "dictionary/dictionary.h"
#include "kana/composition.h"

void Composition::CancelConversion() {
  prefixes.Clear();
  candidate = nullptr;
}

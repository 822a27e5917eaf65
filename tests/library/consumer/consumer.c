/* The least program that uses an installed library. */
#include <hoxj.h>
#include <stdio.h>

int main(void) {
  const uint8_t row[] = {7, 7, 7, 7};
  uint8_t packed[5];
  int32_t length = 0;
  if (hoxiPackBitsRow_TIFF_8u_C1(row, sizeof row, packed, &length, sizeof packed) != hoxStatusOk) return 1;
  printf("hoxj %s packed 4 bytes into %d\n", hoxjGetLibVersion()->versionText, (int)length);
  return length != 2;
}

/*
 * Hands out the one process-wide text measure, made on its first call.
 */
#include "platform/shared_text_measure.h"

SharedTextMeasure& GetSharedTextMeasure() {
  static SharedTextMeasure measure;
  return measure;
}

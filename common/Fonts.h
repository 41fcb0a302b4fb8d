#pragma once
// The windows name fonts of another desktop; map them to installed fonts of
// the same metrics so that the fixed layouts do not clip their texts.
void InstallFontSubstitutes();

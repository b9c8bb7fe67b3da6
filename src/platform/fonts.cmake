# The console fonts of Debian's console-setup-linux that the base font is made from, in the
# order tobul_fontgen takes them. The Uni2 fonts draw double lines with the single ones, so the
# line-drawing codes come from fonts with the full set where they have them.
set(TOBUL_FONT_DIR /usr/share/consolefonts)
set(TOBUL_SMALL_FONT ${TOBUL_FONT_DIR}/Uni2-VGA8.psf.gz)
set(TOBUL_SMALL_BOX_FONT ${TOBUL_FONT_DIR}/FullCyrSlav-VGA8.psf.gz)
set(TOBUL_LARGE_FONT ${TOBUL_FONT_DIR}/Uni2-VGA14.psf.gz)
set(TOBUL_LARGE_BOX_FONT ${TOBUL_FONT_DIR}/FullCyrSlav-VGA14.psf.gz)
set(TOBUL_FONTS ${TOBUL_SMALL_FONT} ${TOBUL_SMALL_BOX_FONT} ${TOBUL_LARGE_FONT}
  ${TOBUL_LARGE_BOX_FONT})

/* Added to the linker's own script (INSERT). The code and constants that not
   every run executes are placed in segments of their own, apart from the rest:
   the report and the crystal table (only when asked), the terminal's screen
   and key decoding (only on a terminal), the parts the compiler split off as
   unlikely, and the C++ runtime's unwinder and name demangler (only when
   something is thrown). The kernel maps a program's file in whole blocks
   around each page a run touches (64 KiB, or the page cache's whole large
   folio), but never past the end of a segment's mapping; the gap before each
   of these segments keeps them a mapping of their own, so a run that does not
   touch them does not pay for them. */
SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .text.rare :
  {
    *libcounttab_report.a:*(.text .text.*)
    *libcounttab_terminal.a:terminal_screen.cpp.o(.text .text.*)
    *libcounttab_terminal.a:key_decoder.cpp.o(.text .text.*)
    *libcounttab_terminal.a:terminal_keys.cpp.o(.text .text.*)
    *(.text.unlikely .text.unlikely.*)
    *libgcc_eh.a:*(.text .text.*)
    *libstdc++.a:cp-demangle.o(.text .text.*)
  }
}
INSERT AFTER .fini;

SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .rodata.rare :
  {
    *libcounttab_report.a:*(.rodata .rodata.*)
    *libstdc++.a:cp-demangle.o(.rodata .rodata.*)
  }
}
INSERT BEFORE .eh_frame_hdr;

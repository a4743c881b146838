/******************************************************************************
 rm001.sc: the room of the edited-resources game. It shows the edited pic and
 the ego in its edited view, and reports the edited text: FlushResources(101)
 when string 0 of text 0 reads as edited, 501 when it does not.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 1)
(use "Main")

(instance public rm001 of Rm
	(properties
		picture scriptNumber
	)

	(method (init)
		(var buf[20])
		(super:init())
		(send gEgo:posn(150 130) loop(1))
		SetUpEgo()
		(send gEgo:init())
		GetFarText(0 0 @buf)
		(if (== StrCmp(@buf "Edited by Wrenfield") 0)
			FlushResources(101)
		)
		(else
			FlushResources(501)
		)
	)
)
